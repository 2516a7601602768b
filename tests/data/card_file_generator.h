#pragma once
// Valid card files at random, for the property tests of the designer's document: every kind of
// line the reader takes, in random orders and counts, with quoted items holding commas, doubled
// quotes and line ends, names of any script, pictures beside the file or missing, and CRLF or LF
// line ends; cards of no unique name (a six-item line, a key empty or only ":id"), two cards of
// one key, the author's star comments above cards and a file header just above one, and lines
// that are not a card's among its lines.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace dv::test {

class CardFileGenerator {
  public:
    explicit CardFileGenerator(uint32_t seed) : random_(seed) {}

    struct Options {
        std::string fileName;  // the set a card line of the file names, now and then
        // Cards of these unique names are written among the file's own: an included file's.
        std::vector<std::string> sharedNames = {};
        std::string include = {};  // a file to include, before and after own cards; "" none
        bool anyLine = true;       // also the lines of no card of the designer
        int cards = 8;             // at most this many card lines
        bool parts = false;        // tokens and a cost card among the lines
    };
    // The file's text, and the picture files its cards name that lie beside it.
    struct File {
        std::string text;
        std::vector<std::string> pictures;
    };
    File Make(const Options& options);

    // A text of any script, with commas, quotes and now and then a line end.
    std::string Text();
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool OneIn(int count) { return Pick(count) == 0; }

  private:
    std::string Name();
    std::string Quoted(const std::string& text) const;
    std::string Picture(File& file);
    std::string Details(bool template_);
    std::string Card(const Options& options, File& file, const std::string& uniqueName);
    std::string OtherLine(const Options& options);

    std::string Key(const std::string& uniqueName);
    // A line among a card's that is none of its own: a comment, a word of no directive.
    std::string StrayLine();

    std::mt19937 random_;
    std::string twinKey_;  // the key of a card the next card repeats
    std::string lineEnd_ = "\r\n";
    int serial_ = 0;
};

}  // namespace dv::test
