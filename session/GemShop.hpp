#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.hpp"

namespace dw {

// A paint scheme one submarine can wear, bought with gems in the shipyard.
struct PaintScheme {
    std::string id;         // stored as "PaintOwned_" + id once bought
    std::string submarine;  // the submarine's template ("submarine_dart")
    std::string name;       // string table key
    Color tint;             // multiplied with the submarine's art
    int price = 0;          // gems
};

// What gems buy, read from content/gems.json: a continue after a lost play, and paint schemes for each
// submarine; the prices are content, so a change needs no code. A broken file is logged with the file and the
// place and leaves the run without either (no continue offered, no paint sold). Store keys: "PaintOwned_" + id
// (1 once bought), "PaintChosen_" + submarine template (the id worn; empty or missing: the submarine's own).
struct GemPrices {
    int continuePrice = 0;  // gems; 0: no continue is offered
    std::vector<PaintScheme> paints;
};

class GemShop {
public:
    // Reads file; throws ContentError naming the file and the place when it is broken.
    static GemPrices Read(const std::filesystem::path& file);
    // The content's prices, read once per run.
    static const GemPrices& All();
    // For a test or another content folder: the prices to use from now on.
    static void Use(GemPrices prices);

    static int ContinuePrice() { return All().continuePrice; }
    // The schemes sold for a submarine, in the file's order.
    static std::vector<const PaintScheme*> PaintsOf(std::string_view submarine);
    static bool Owned(const PaintScheme& paint);
    // Buys it when the gems cover its price; whether it is owned now.
    static bool Buy(const PaintScheme& paint);
    // The scheme the submarine wears; null for its own colours (also when the stored one is not owned or gone).
    static const PaintScheme* Worn(std::string_view submarine);
    // Wears an owned scheme, or the submarine's own colours with null.
    static void Wear(std::string_view submarine, const PaintScheme* paint);
    // The worn scheme's tint, white for the submarine's own colours.
    static Color TintOf(std::string_view submarine);

private:
    static inline GemPrices prices_;
    static inline bool loaded_ = false;
};

}  // namespace dw
