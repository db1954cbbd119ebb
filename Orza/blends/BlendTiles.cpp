/*
 * Builds what the blend sheet shows and adds: the corners picked from the book, the mixed tiles
 * with their chemistry, card titles, the names the added recipes take, their test-log entries and
 * the message after adding. Corners are looked up by id in the book's recipes on every call, so a
 * recipe that is gone leaves the corner list short. Then blendTiles and blendRecipeNames return
 * nothing and blendEmptyDescription asks for recipes. Tiles are mixed from corners with shortened
 * names, while blendRecipeNames measures the bytes of the whole names first and mixes them only if
 * they fit.
 */
#include "Orza/blends/BlendTiles.h"

#include "GlazeCore/book/Atmosphere.h"
#include "GlazeCore/chemistry/GlazeCalculator.h"
#include "GlazeCore/recipe/Blend.h"
#include "GlazeCore/text/UnicodeText.h"
#include "GlazeCore/tilecode/TileCode.h"
#include "Orza/display/TextDisplay.h"

#include <QCoreApplication>

#include <algorithm>

namespace Orza {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("BlendSheet", text);
}

// A linear search that returns the first recipe with the id, or nullptr; the pointer stays valid
// only while the vector is unchanged.
const GlazeCore::Recipe* findRecipe(const std::vector<GlazeCore::Recipe>& recipes, const GlazeCore::Uuid& id) {
    const auto found =
        std::find_if(recipes.begin(), recipes.end(), [&](const GlazeCore::Recipe& recipe) { return recipe.id == id; });
    return found == recipes.end() ? nullptr : &*found;
}

/// The corner as a blend quotes it: every tile's name holds the corner names, so a huge one is cut to its ends
/// before any copy is made. The notes play no part in a blend.
GlazeCore::Recipe quotedCorner(const GlazeCore::Recipe& recipe) {
    return {recipe.id, GlazeCore::UnicodeText::shortened(recipe.name, shownTextLimit), recipe.cone, recipe.lines, {}};
}

/// The corners of the mode as the book holds them; fewer when one is gone.
std::vector<const GlazeCore::Recipe*> cornersOf(const std::vector<GlazeCore::Recipe>& recipes,
                                                const BlendChoice& choice) {
    std::vector<const GlazeCore::Recipe*> corners;
    // Only the mode's first corners count, so ids beyond them stay in the choice unused. A missing
    // recipe is skipped, not left as a gap, so callers compare the size with the count rather than
    // trusting positions.
    for (int i = 0; i < blendCornerCount(choice.mode); ++i)
        if (const GlazeCore::Recipe* recipe = findRecipe(recipes, choice.corners[std::size_t(i)]))
            corners.push_back(recipe);
    return corners;
}

QString title(const QString& prefix, const QString& name) {
    // An empty prefix falls back to "Blend"; prefix "Celadon" and name "X" give "Celadon – X".
    return tr("%1 \u2013 %2").arg(prefix.isEmpty() ? tr("Blend") : prefix, name);
}

std::vector<GlazeCore::Recipe> mixedRecipes(const std::vector<GlazeCore::Recipe>& corners, const BlendChoice& choice) {
    switch (choice.mode) {
    case BlendMode::line:
        // Each branch indexes corners directly, so callers must pass the full count for the mode;
        // every caller here checks that first.
        return GlazeCore::Blend::line(corners[0], corners[1], choice.steps);
    case BlendMode::triaxial:
        return GlazeCore::Blend::triaxial(corners[0], corners[1], corners[2], choice.divisions);
    case BlendMode::grid:
        return GlazeCore::Blend::grid(corners, choice.rows, choice.columns);
    }
    // Reached only by a value outside the enum's three modes.
    return {};
}

} // namespace

int blendCornerCount(BlendMode mode) {
    switch (mode) {
    case BlendMode::line:
        return 2;
    case BlendMode::triaxial:
        return 3;
    case BlendMode::grid:
        return 4;
    }
    return 2;
}

QStringList blendCornerLabels(BlendMode mode) {
    switch (mode) {
    case BlendMode::line:
        return {tr("A"), tr("B")};
    case BlendMode::triaxial:
        return {tr("A"), tr("B"), tr("C")};
    case BlendMode::grid:
        return {tr("Top left"), tr("Top right"), tr("Bottom left"), tr("Bottom right")};
    }
    return {};
}

std::array<GlazeCore::Uuid, 4> initialBlendCorners(const std::vector<GlazeCore::Recipe>& recipes,
                                                   const GlazeCore::Uuid& startRecipeID) {
    // The start recipe comes first, then the book's other recipes in book order until four are
    // filled. The start id is used even if the book lacks it.
    std::array<GlazeCore::Uuid, 4> corners{};
    std::size_t filled = 0;
    corners[filled++] = startRecipeID;
    for (const GlazeCore::Recipe& recipe : recipes) {
        if (filled == corners.size()) break;
        if (recipe.id != startRecipeID) corners[filled++] = recipe.id;
    }
    // A short book repeats the last filled corner: start S plus one other recipe R gives S, R, R,
    // R; a book holding only S gives S, S, S, S.
    for (; filled < corners.size(); ++filled)
        corners[filled] = corners[filled - 1];
    return corners;
}

std::string initialBlendPrefix(const std::vector<GlazeCore::Recipe>& recipes, const GlazeCore::Uuid& startRecipeID) {
    const GlazeCore::Recipe* start = findRecipe(recipes, startRecipeID);
    // A start id the book lacks yields the translated "Blend" prefix.
    return start ? start->name : tr("Blend").toStdString();
}

std::vector<GlazeCore::Recipe> blendCornerRecipes(const std::vector<GlazeCore::Recipe>& recipes,
                                                  const BlendChoice& choice) {
    std::vector<GlazeCore::Recipe> corners;
    for (const GlazeCore::Recipe* recipe : cornersOf(recipes, choice))
        corners.push_back(quotedCorner(*recipe));
    return corners;
}

std::vector<BlendTile> blendTiles(const std::vector<GlazeCore::Recipe>& recipes, const BlendChoice& choice,
                                  const GlazeCore::MaterialLibrary& library) {
    const std::vector<GlazeCore::Recipe> corners = blendCornerRecipes(recipes, choice);
    // Any missing corner yields no tiles, and the sheet shows its empty view.
    if (int(corners.size()) != blendCornerCount(choice.mode)) return {};
    std::vector<BlendTile> tiles;
    int number = 0;
    // Tiles are numbered from 1 in the order the engine returns them.
    for (GlazeCore::Recipe& recipe : mixedRecipes(corners, choice)) {
        std::optional<GlazeCore::Chemistry> chemistry;
        try {
            // Additions never count here, whatever the recipe pane is set to show.
            chemistry = GlazeCore::GlazeCalculator::chemistry(recipe, library, false);
        } catch (...) {
            // The card says "No chemistry"; the tile can still be added.
        }
        // Pre-increment makes the first tile number 1.
        tiles.push_back({++number, std::move(recipe), std::move(chemistry)});
    }
    return tiles;
}

QString blendEmptyDescription(const std::vector<GlazeCore::Recipe>& recipes, const BlendChoice& choice) {
    const std::vector<GlazeCore::Recipe> corners = blendCornerRecipes(recipes, choice);
    const int count = blendCornerCount(choice.mode);
    // The engine's own objection to the corners is asked for only when all are present; otherwise,
    // or when it has none, the text asks for the mode's count of recipes.
    if (int(corners.size()) == count)
        if (const auto problem = GlazeCore::Blend::cornerProblem(corners)) return QString::fromStdString(*problem);
    return tr("Choose %1 recipes to blend.").arg(count);
}

QString blendTileTitle(const QString& prefix, const BlendTile& tile) {
    return title(prefix, QString::fromStdString(tile.recipe.name));
}

BlendRecipeNames blendRecipeNames(const std::vector<GlazeCore::Recipe>& recipes, const BlendChoice& choice,
                                  const std::string& prefix) {
    const std::vector<const GlazeCore::Recipe*> whole = cornersOf(recipes, choice);
    if (int(whole.size()) != blendCornerCount(choice.mode)) return {};
    // Measured before any is made, by the engine itself: the length of each tile's name with the corners' names
    // emptied, then with one named "x" at a time, tells how often that corner's name stands in it.
    std::vector<GlazeCore::Recipe> corners;
    for (const GlazeCore::Recipe* corner : whole)
        corners.push_back({corner->id, {}, corner->cone, corner->lines, {}});
    const auto lengths = [&] {
        std::vector<std::size_t> bytes;
        for (const GlazeCore::Recipe& tile : mixedRecipes(corners, choice))
            bytes.push_back(tile.name.size());
        return bytes;
    };
    const std::vector<std::size_t> unnamed = lengths();
    // The bytes title adds besides prefix and name: title("x", "") less the one byte of "x", which
    // for the untranslated " – " is five.
    const auto around = std::size_t(title(QStringLiteral("x"), {}).toUtf8().size()) - 1;
    // An empty prefix is measured as the "Blend" that title puts in its place.
    const std::size_t prefixBytes = prefix.empty() ? std::size_t(tr("Blend").toUtf8().size()) : prefix.size();
    BlendRecipeNames made;
    for (const std::size_t bytes : unnamed)
        made.bytes += around + prefixBytes + bytes;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        corners[k].name.assign(1, 'x');
        const std::vector<std::size_t> named = lengths();
        corners[k].name.clear();
        for (std::size_t t = 0; t < named.size(); ++t)
            made.bytes += (named[t] - unnamed[t]) * whole[k]->name.size();
    }
    // Over the limit, the byte total comes back with no names, which lets the caller refuse before
    // any recipe is made.
    if (made.bytes > blendNamesByteLimit) return made;
    for (std::size_t k = 0; k < corners.size(); ++k)
        corners[k].name = whole[k]->name;
    const QString wholePrefix = QString::fromStdString(prefix);
    for (const GlazeCore::Recipe& tile : mixedRecipes(corners, choice))
        made.names.push_back(title(wholePrefix, QString::fromStdString(tile.name)).toStdString());
    return made;
}

GlazeCore::TestTile blendTestTile(const GlazeCore::Recipe& recipe, int number, GlazeCore::Date date) {
    GlazeCore::TestTile tile;
    // Each test tile gets a fresh random id, an oxidation firing, a fixed three-segment schedule
    // and its blend number in the notes.
    tile.id = GlazeCore::Uuid::random();
    tile.recipeID = recipe.id;
    tile.cone = recipe.cone;
    tile.atmosphere = std::string(GlazeCore::rawValue(GlazeCore::Atmosphere::oxidation));
    tile.schedule = {{150, 600, 0}, {220, 1100, 0}, {60, 1220, 10}};
    tile.notes = tr("Blend tile %1").arg(number).toStdString();
    tile.date = date;
    return tile;
}

QString blendAddedMessage(int count, const std::vector<std::string>& codes) {
    // Without codes the message names only the recipes; with codes it adds their range as TileCode
    // writes it.
    if (codes.empty()) return tr("Added %1 recipes.").arg(count);
    return tr("Added %1 recipes and test tiles %2.")
        .arg(QString::number(count), QString::fromStdString(GlazeCore::TileCode::rangeText(codes)));
}

} // namespace Orza
