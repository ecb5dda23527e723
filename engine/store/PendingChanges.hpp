#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/StoreChange.hpp"

namespace dw {

// Changes the store could not write yet (another program held its lock, the disk was full), in the order
// they were made, and the small file beside the store that keeps them until they are written: replaced
// whole through a temporary file, its last line a checksum of the rest, so a torn or edited file is
// known as one. The id names this batch, so the store can tell a batch it has already taken in.
class PendingChanges {
public:
    // The file beside the store (progress.db.pending).
    explicit PendingChanges(std::filesystem::path file);

    // Takes in what an earlier session left; a missing file is nothing, a broken one is logged, kept as
    // <file>.broken and read as nothing.
    void Load();
    void Add(StoreChange change);
    // Writes every change to the file; false (logged) when it could not.
    bool Save() const;
    // Every change reached the store: forgets them and removes the file; the next batch gets a new id.
    void Clear();

    bool empty() const { return changes_.empty(); }
    const std::vector<StoreChange>& changes() const { return changes_; }
    const std::string& id() const { return id_; }
    const std::filesystem::path& file() const { return file_; }

    // The file's text for these changes, and the changes of such a text (false when it is not one).
    static std::string Encode(const std::string& id, const std::vector<StoreChange>& changes);
    static bool Decode(const std::string& text, std::string& id, std::vector<StoreChange>& changes);

private:
    std::filesystem::path file_;
    std::string id_;
    std::vector<StoreChange> changes_;
};

}  // namespace dw
