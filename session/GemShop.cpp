/*
 * Reads and checks the gem price file, then sells and dresses submarines from it. All loads the
 * prices on first use, and the paint queries hand out pointers into that one list. Ownership and
 * the worn scheme live in the main store: Buy records a purchase, Wear accepts only owned schemes,
 * and Worn checks ownership again when reading.
 */
#include "session/GemShop.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

namespace {

constexpr int kMostGems = 1'000'000;  // a price past this is a typing slip, not a price

std::string OwnedKey(const PaintScheme& paint) { return "PaintOwned_" + paint.id; }
std::string WornKey(std::string_view submarine) { return "PaintChosen_" + std::string(submarine); }

int Price(const nlohmann::json& o, const char* field, const std::string& file, const std::string& at) {
    auto found = o.find(field);
    // The range is tested as a long long before narrowing, so 3000000000 is refused instead of
    // wrapping into some other int price.
    if (found == o.end() || !found->is_number_integer() || found->get<long long>() < 1 || found->get<long long>() > kMostGems)
        throw ContentError(file, at + "/" + field, "expected a price in gems from 1 to " + std::to_string(kMostGems));
    return found->get<int>();
}

Color Tint(const nlohmann::json& o, const std::string& file, const std::string& at) {
    auto found = o.find("tint");
    // The checks run in this order so that size and elements are looked at only once the field is
    // known to exist and be an array.
    const bool three = found != o.end() && found->is_array() && found->size() == 3 &&
                       std::all_of(found->begin(), found->end(), [](const nlohmann::json& c) {
                           return c.is_number() && c.get<double>() >= 0 && c.get<double>() <= 1;
                       });
    if (!three) throw ContentError(file, at + "/tint", "expected [red, green, blue], each from 0 to 1");
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(), 1};
}

PaintScheme ReadPaint(const nlohmann::json& o, const std::string& file, const std::string& at) {
    if (!o.is_object()) throw ContentError(file, at, "expected an object");
    for (const auto& [key, value] : o.items()) {
        // Refusing unknown keys reports a misspelt "prise" under its own name, before the missing
        // "price" would be.
        if (key != "id" && key != "submarine" && key != "name" && key != "tint" && key != "price")
            throw ContentError(file, at + "/" + key, "unknown key");
    }
    return {JsonText::RequiredText(o, "id", file, at), JsonText::RequiredText(o, "submarine", file, at),
            JsonText::RequiredText(o, "name", file, at), Tint(o, file, at), Price(o, "price", file, at)};
}

}  // namespace

// Stops at the first problem by throwing, so a caller gets either a fully checked list or nothing.
// The path in the error points into the JSON, as in /paints/2/price for the third scheme.
GemPrices GemShop::Read(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::string problem;
    std::optional<std::string> text = FileContents::Read(file, problem);
    if (!text) throw ContentError(name, "", problem);
    const nlohmann::json root = JsonText::Parse(*text, name);
    if (!root.is_object()) throw ContentError(name, "", "expected an object");
    for (const auto& [key, value] : root.items()) {
        if (key != "continue" && key != "paints") throw ContentError(name, "/" + key, "unknown key");
    }
    GemPrices prices;
    prices.continuePrice = Price(root, "continue", name, "");
    if (!root.contains("paints") || !root["paints"].is_array()) throw ContentError(name, "/paints", "expected a list of paint schemes");
    for (std::size_t i = 0; i < root["paints"].size(); ++i) {
        const std::string at = "/paints/" + std::to_string(i);
        PaintScheme paint = ReadPaint(root["paints"][i], name, at);
        // Ids must be unique across all submarines, since the ownership key is built from the id
        // alone and two schemes sharing one would be bought together.
        if (std::any_of(prices.paints.begin(), prices.paints.end(), [&](const PaintScheme& p) { return p.id == paint.id; }))
            throw ContentError(name, at + "/id", "the id \"" + paint.id + "\" is used twice");
        prices.paints.push_back(std::move(paint));
    }
    return prices;
}

const GemPrices& GemShop::All() {
    if (loaded_) return prices_;
    // Set before the attempt, so a broken file is read and logged once and later calls return the
    // empty prices.
    loaded_ = true;
    try {
        prices_ = Read(AssetFolder::Resolve("gems.json"));
    } catch (const ContentError& e) {
        Log::Error(std::string("no continues or paint schemes this run: ") + e.what());
        prices_ = {};
    }
    return prices_;
}

// Replaces the list that PaintsOf and Worn point into, so pointers taken earlier must not be used
// afterwards.
void GemShop::Use(GemPrices prices) {
    prices_ = std::move(prices);
    loaded_ = true;
}

std::vector<const PaintScheme*> GemShop::PaintsOf(std::string_view submarine) {
    std::vector<const PaintScheme*> paints;
    for (const PaintScheme& paint : All().paints)
        if (paint.submarine == submarine) paints.push_back(&paint);
    return paints;
}

bool GemShop::Owned(const PaintScheme& paint) {
    const KeyValueStore* store = KeyValueStore::Main();
    return store && store->GetInt(OwnedKey(paint), 0) == 1;
}

bool GemShop::Buy(const PaintScheme& paint) {
    // An owned scheme returns here, so buying it again costs no gems.
    if (Owned(paint)) return true;
    KeyValueStore* store = KeyValueStore::Main();
    // The store is checked before SpendGems, so no gems are spent when the purchase could not be
    // recorded.
    if (!store || !GlobalValue::SpendGems(paint.price)) return false;
    store->SetInt(OwnedKey(paint), 1);
    return true;
}

const PaintScheme* GemShop::Worn(std::string_view submarine) {
    const KeyValueStore* store = KeyValueStore::Main();
    if (!store) return nullptr;
    const std::string id = store->GetString(WornKey(submarine));
    // Searching only this submarine's schemes means an id that has left the file, or belongs to
    // another submarine, gives null.
    for (const PaintScheme* paint : PaintsOf(submarine))
        if (paint->id == id && Owned(*paint)) return paint;
    return nullptr;
}

void GemShop::Wear(std::string_view submarine, const PaintScheme* paint) {
    KeyValueStore* store = KeyValueStore::Main();
    // Null skips the ownership check, since going back to the submarine's own colours needs no
    // purchase.
    if (!store || (paint && !Owned(*paint))) return;
    store->SetString(WornKey(submarine), paint ? paint->id : std::string());
}

Color GemShop::TintOf(std::string_view submarine) {
    const PaintScheme* paint = Worn(submarine);
    // The tint is multiplied with the art, so white leaves the submarine's colours unchanged.
    return paint ? paint->tint : Color::white();
}

}  // namespace dw
