#pragma once
// A card file read as the card designer reads it: the cards, templates and cost card the read
// gives, set apart from the game's, and the file's document.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/card_document.h"
#include "data/card_file_items.h"
#include "data/card_files.h"
#include "engine/model/state.h"

namespace dv::test {

struct DesignerRead {
    bool read = false;
    List<Card> cards = List<Card>(1);
    List<CardTemplate> templates;
    Card costCard;
    int32_t tokens = 0;  // the file's, or its includes'
    CardDocument document;
};

// Reads `name` as the reader finds it, into `cards` as `mode` says; `path` is the document's.
inline DesignerRead ReadAsDesigner(const std::string& name, const std::string& path,
                                   List<Card> cards = List<Card>(1), int mode = kReadReplace) {
    State& s = St();
    List<CardTemplate> game = std::exchange(s.Templates, List<CardTemplate>(1));
    Card gameCost = std::exchange(s.CostCard, Card{});
    DesignerRead r;
    r.cards = std::move(cards);
    ReadTrace trace;
    const int32_t gameTokens = std::exchange(s.Players[1].Tokens, 0);
    r.read = ReadCardFile(r.cards, name, s.Players[1], 1, mode, trace);
    r.tokens = std::exchange(s.Players[1].Tokens, gameTokens);
    r.templates = std::exchange(s.Templates, std::move(game));
    r.costCard = std::exchange(s.CostCard, std::move(gameCost));
    if (r.read) r.document = DocumentOf(path, trace, r.cards, r.templates);
    return r;
}

// The lines of `written` that differ from those of `read`, but for the lines a save renews: the
// date line, and a card line whose set item alone changed.
inline std::vector<std::string> LinesDiffering(const std::string& read,
                                               const std::string& written) {
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::size_t at = 0;
        for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            out.push_back(text.substr(at, end + 1 - at));
        out.push_back(text.substr(at));
        return out;
    };
    // The line without the set item of each card line on it and the stamp of a date line.
    auto unrenewed = [](const std::string& line) {
        std::string kept;
        ItemReader in(line, "");
        std::size_t from = 0;
        int set = -1, stamp = -1;  // items to the one to leave out
        try {
            while (!in.AtEnd()) {
                const std::string item = in.Next("");
                if (--set == 0 || --stamp == 0) {
                    kept += line.substr(from, in.ItemBegin() - from);
                    from = in.ItemEnd();
                }
                if (item == "#CARD") set = 4;
                if (item == "#LASTMODIFIED") stamp = 1;
            }
        } catch (const std::exception&) {
        }
        return kept + line.substr(from);
    };
    const std::vector<std::string> before = lines(read), after = lines(written);
    if (before.size() != after.size())
        return {"the file had " + std::to_string(before.size()) + " lines and has " +
                std::to_string(after.size())};
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        if (unrenewed(before[i]) == unrenewed(after[i])) continue;
        differing.push_back(before[i] + " -> " + after[i]);
    }
    return differing;
}

}  // namespace dv::test
