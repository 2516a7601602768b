/*
 * Builds the HTML fragments that describe cards and players: a name in the card's colour, a
 * picture link framed in shades of the owner's colour, trait lists, full descriptions and the card
 * viewer page. Most public functions run inside Guarded and give an empty string on failure.
 * Several change the card they are given: an empty colour becomes white, an owner above 2 becomes
 * 1, and picture URLs are resolved once and kept. DisplayCard composes its page in St().HTMLText,
 * fills it for the card, then writes it with CreateHTML and opens it in the card viewer.
 */
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "engine/model/cards.h"
#include "engine/model/guard.h"
#include "engine/model/state.h"
#include "engine/model/text_utils.h"
#include "engine/pages/card_pages.h"
#include "engine/pages/page_buffer.h"
#include "engine/pages/page_helpers.h"

namespace dv {
namespace {

// Writes only the opening anchor, whose target is "CARD" followed by the decimal GID (GID 42 gives
// <a href="CARD42">). Each caller closes it with </a> after the image.
void AppendCardAnchor(std::string& out, const Card& card) {
    char digits[16];
    const char* const end = std::to_chars(digits, digits + sizeof digits, card.GID).ptr;
    out += "<a href=\"CARD";
    out.append(digits, static_cast<std::size_t>(end - digits));
    out += "\">";
}

std::string CardAnchor(const Card& card) {
    std::string anchor;
    AppendCardAnchor(anchor, card);
    return anchor;
}

// The side a picture leans to: toward its owner's half of the page.
std::string Alignment(const Card& card, int side) {
    // Side 1 sends owner 1's pictures left, side 2 sends owner 2's pictures left, and every other
    // owner goes right. Any other side gives an empty string, so no align attribute is written.
    if (side == 1) return card.Owner == 1 ? " align = left " : " align = right ";
    if (side == 2) return card.Owner == 2 ? " align = left " : " align = right ";
    return "";
}

// Colours are looked up one by one. When the cache holds kMaxFrameShades entries, the oldest is
// dropped before the new colour's three shades are added; these are its components divided by 8, 2
// and 4.
const FrameShades& FrameShadesOf(const std::string& colour) {
    std::vector<FrameShades>& cache = St().FrameShadeCache;
    for (const FrameShades& shades : cache)
        if (shades.Colour == colour) return shades;
    if (cache.size() >= kMaxFrameShades) cache.erase(cache.begin());
    cache.push_back(
        {colour, ColourShade(colour, 8), ColourShade(colour, 2), ColourShade(colour, 4)});
    return cache.back();
}

// A card without a picture asks the host for nothing.
void LoadCardPicture(Card& card) {
    if (card.Picture.empty()) return;
    TheHost().Call(WindowCall::LoadCardPicture, ShownPicture(card, false, 0));
}

}  // namespace

// Splits the colour into components, divides each by divisor and rounds to the nearest whole
// number. In the default rounding mode, a component of 255 with divisor 2 gives 127.5, which
// rounds to 128.
std::string ColourShade(const std::string& colour, int divisor) {
    long long blue = 0, green = 0, red = 0;
    SplitColor(static_cast<long long>(ColorValue(colour).Num()), blue, green, red);
    auto part = [&](long long component) {
        return static_cast<long long>(std::nearbyint(static_cast<double>(component) / divisor));
    };
    return RGBHex(part(red), part(green), part(blue));
}

// An empty colour is written back to the card as white, so the card itself changes.
void AppendDCard(std::string& out, Card& card) {
    if (card.Colour.empty()) card.Colour = "#FFFFFF";
    out += "<font color=";
    out += card.Colour;
    out += ">";
    out += card.Name;
    out += "</font>";
}

std::string DCard(Card& card) {
    std::string name;
    // The 20 covers the fixed tags: "<font color=" (12), ">" (1) and "</font>" (7).
    name.reserve(20 + card.Colour.size() + card.Name.size());
    AppendDCard(name, card);
    return name;
}

std::string GenCostDesc(const std::string& /*costList*/) {
    return "";
}

std::string GenTraitsDesc(Card& card, int mode) {
    return GenTraitHTML(card, "", mode);
}

// The owner is reset before Alignment and PlayerNumbered read it. The white default is only needed
// for the framed picture, whose caption is the coloured name.
void ReadyForCLink(Card& card, int size) {
    if (card.Owner > 2) card.Owner = 1;
    if (size != 0 && !card.Picture.empty() && card.Colour.empty()) card.Colour = "#FFFFFF";
}

// Size 0 gives a bare thumbnail link, or an empty string without a thumbnail. Any other size gives
// a 150x225 picture in a framed table captioned with the name, or an empty string without a
// picture.
std::string CLink(Card& card, int size, int side) {
    return Guarded("CLink", std::string(), [&] {
        ReadyForCLink(card, size);
        // A neutral card has no player entry; its frame stays black.
        const Player* player = PlayerNumbered(card.Owner);
        // The empty colour is static so that the reference bound below stays valid for the whole
        // call.
        static const std::string kNoColour;
        const std::string& colour = player ? player->Colour : kNoColour;
        if (card.ThumbnailUrl.empty()) card.ThumbnailUrl = GetImagePath(card.Thumbnail, 1, "");
        if (card.PictureUrl.empty()) card.PictureUrl = GetImagePath(card.Picture, 1, "");
        const std::string align = Alignment(card, side);
        if (size == 0) {
            if (card.Thumbnail.empty()) return std::string();
            std::string link;
            link.reserve(64 + align.size() + card.ThumbnailUrl.size());
            AppendCardAnchor(link, card);
            link += "<img ";
            link += align;
            link += " border = \"0\" src=\"";
            link += card.ThumbnailUrl;
            link += "\"></img></a>";
            return link;
        }
        if (card.Picture.empty()) return std::string();
        const FrameShades& shades = FrameShadesOf(colour);
        std::string link;
        link.reserve(320 + card.PictureUrl.size() + card.Name.size());
        link += "<table";
        link += align;
        link += " bgcolor=";
        link += shades.Dark;
        link += " border = 1 bordercolorlight=";
        link += shades.Light;
        link += " bordercolordark = ";
        link += shades.Middle;
        link += "><tr><td>";
        AppendCardAnchor(link, card);
        link += "<img ";
        link += align;
        link += "hspace=5 width = 150 height = 225 border = \"0\" src=\"";
        link += card.PictureUrl;
        link += "\"></img></a><br></td></tr><tr><td><center>";
        AppendDCard(link, card);
        link += "</center></td></tr></table>";
        return link;
    });
}

std::string FullDesc(Card& card, int pictureMode, int side) {
    return Guarded("FullDesc", std::string(), [&] {
        // The empty-name message comes first. A named card without a picture then yields nothing
        // at all, not even its text.
        if (card.Name.empty()) return std::string("Non-existant card referenced.<br>");
        if (card.Picture.empty()) return std::string();
        std::string align = " align = left ";
        // Only side 1 follows the owner; every other side keeps the picture on the left.
        if (side == 1) align = Alignment(card, 1);
        std::string picturePart;
        if (pictureMode != 0) {
            std::string location = ShownPicture(card, pictureMode == 1, 1);
            FillAll(location, "\\", "/");
            if (location.rfind("file://", 0) != 0) location = "file://" + location;
            picturePart = CardAnchor(card) + "<img " + align +
                          "hspace=5 width = 150 height = 225 border = \"0\" src=\"" + location +
                          "\"></img></a>";
        }
        // The two placeholders are removed from a copy before filling, so they never show in the
        // full description.
        std::string description = card.Description;
        FillAll(description, "$MYDESC", "");
        FillAll(description, "$TARGETDESC", "");
        return "<table width=100%><tr><td bgcolor=#0>" + picturePart + "<p>" + DCard(card) +
               "</p>" + "<p>" + GenTraitsDesc(card, 0) + "</p>" + "<p>" +
               FilledForCard(card, description) + "</p>" + "</td></tr></table><br>";
    });
}

std::string GenPlayerDesc(Player& player) {
    return Guarded("GenPlayerDesc", std::string(), [&] {
        // A player whose card index finds no card, or finds one with an empty name, gives an empty
        // description.
        Card* found = InPlayCard(player.CardIndex);
        if (!found || found->Name.empty()) return std::string();
        Card& card = *found;
        const std::string heading = DCard(card);
        const std::string hp = GetTrait(card, "HP").Text();
        const std::string picture = CLink(card, 1, 2);
        return "<center><table border=\"1\"><th>" + heading +
               "</th><tr><td><center>HP: <font color=\"#00FF00\">" + hp + "</font><br>" + picture +
               "<br>" + GenTraitsDesc(card, 2) + "</tr></td></table></center>";
    });
}

std::string AllTraitsDesc(Card& card) {
    return Guarded("AllTraitsDesc", std::string(), [&] {
        std::string text = "Card #" + std::to_string(card.Index) +
                           "<br>Global ID: " + std::to_string(card.GID) + ", ";
        // TraitNames counts from 1 up to its size. The part before the first colon is the name,
        // and the text between the first and second colons is shown in brackets. "Armor:Fire:x"
        // with value 3 gives "Armor: 3 (Fire), ". An index without a value shows an empty value.
        for (int i = 1; i <= card.TraitNames.size(); ++i) {
            const std::string& name = std::as_const(card.TraitNames)[i];
            if (name.empty()) continue;
            const auto colon = name.find(':');
            std::string qualifier;
            if (colon != std::string::npos) {
                const auto next = name.find(':', colon + 1);
                qualifier = name.substr(
                    colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
            }
            const std::string value =
                card.TraitValues.Has(i) ? std::as_const(card.TraitValues)[i] : "";
            text += name.substr(0, colon) + ": " + value;
            text += qualifier.empty() ? ", " : " (" + qualifier + "), ";
        }
        return text;
    });
}

void DisplayCard(Card& card, int withTraits) {
    Guarded("DisplayCard", [&] {
        LoadCardPicture(card);
        std::string& page = St().HTMLText;
        page = "<p>" + DCard(card) + "</p><p>" + GenCostDesc(card.CostDesc) + "</p>";
        if (withTraits == 1) page += "<p>" + GenTraitsDesc(card, 0) + "</p>";
        // The action menu is only added for a card whose Active is 1.
        if (card.Active == 1) page += "<p>" + GetActionMenu2(card) + "</p>";
        page += "<p>" + card.Description + "</p>";
        // The buffer is filled through a copy: filling may compose pages of its own.
        std::string filled = FilledForCard(card, page);
        St().HTMLText = std::move(filled);
        // Debug text is added after filling, so it is shown raw and never filled for the card.
        if (St().DebugMode == 1) {
            std::string debug = "<br>Card #" + std::to_string(card.Index) +
                                "<br>Rarity:" + std::to_string(card.Rarity) + "<br><br>" +
                                AllTraitsDesc(card);
            for (int e = 1; e <= card.Effects.size(); ++e) {
                const Effect& effect = card.Effects[e];
                debug += "Action #" + std::to_string(e) + "<br>Target: Card #" +
                         std::to_string(effect.Target) + "<br>Trigger: " + effect.Trigger +
                         "<br>Action:<br>" + effect.Text + "<br><br>";
            }
            St().HTMLText += debug;
        }
    });
    // Writing and showing the page happen outside the guard, so after a failure they use whatever
    // HTMLText holds.
    CreateHTML("CardDesc.html", "#000000");
    HTMLDisplay2(kCardViewer, "CardDesc.html");
}

// Fills St().HTMLText like DisplayCard but without cost, menu or debug text, and neither writes
// nor shows the page.
void DisplayCard2(Card& card, int withTraits) {
    Guarded("DisplayCard2", [&] {
        LoadCardPicture(card);
        std::string page = "<p>" + DCard(card) + "</p>";
        if (withTraits == 1) page += "<p>" + GenTraitsDesc(card, 0) + "</p>";
        page += "<p>" + card.Description + "</p>";
        St().HTMLText = FilledForCard(card, page);
    });
}

std::string GetActionMenu2(Card& card) {
    // Owner 2 gets no menu. Each effect whose MenuState is not None adds a link
    // "MENUACTION:GID:index", so GID 7 and effect 2 give MENUACTION:7:2.
    if (card.Owner == 2) return "";
    std::string menu;
    for (int i = 1; i <= card.Effects.size(); ++i) {
        const Effect& effect = std::as_const(card.Effects)[i];
        if (effect.MenuState == MenuState::None) continue;
        menu += "<a href=\"MENUACTION:" + std::to_string(card.GID) + ":" + std::to_string(i) +
                "\">" + effect.MenuText + "</a><br>";
    }
    return menu;
}

}  // namespace dv
