/*
 * Cuts a name to a length in steps, carrying the number of characters still to lose from one step
 * to the next. ShortenName first counts what removing the spaces would gain; if that is enough,
 * RemoveSpaces takes just as many as needed. Otherwise the name is split into words, and each pass
 * goes over the words from left to right before the next pass begins, stopping once nothing is
 * left to lose. The words are then joined without spaces.
 */
#include "host/adapter/ShortenName.h"

#include <cctype>
#include <string>

using Morvik::Core::CCharString;

namespace {

bool IsPunctuation(char c)
{
    // Parentheses are kept out of the punctuation. The cast matters because ispunct is undefined
    // for negative char values.
    return c != '(' && c != ')' && std::ispunct(static_cast<unsigned char>(c));
}

bool IsLowerLetter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalpha(u) && std::islower(u);
}

// Scans the word from its end, dropping the characters the rule names while excess >= 1.
template <typename Rule>
int DropFromEnd(CCharString& word, int excess, Rule drop)
{
    // The rules see the unshortened word, so indexes and neighbours stay valid while characters
    // are dropped.
    const std::string original(word.GetString());
    std::string kept;
    for (int i = int(original.size()) - 1; i >= 0; --i) {
        if (excess >= 1 && drop(original, i)) {
            --excess;
            continue;
        }
        kept.insert(kept.begin(), original[size_t(i)]);
    }
    word = kept.c_str();
    return excess;
}

} // namespace

int DropPunctuation(CCharString& word, int excess)
{
    // Unlike the other passes this one may take the first character, so a word such as "-" can
    // vanish entirely.
    return DropFromEnd(word, excess, [](const std::string& w, int i) { return IsPunctuation(w[size_t(i)]); });
}

int DropVowels(CCharString& word, int excess)
{
    return DropFromEnd(word, excess, [](const std::string& w, int i) {
        const char c = w[size_t(i)];
        // The first character stays even when it is a vowel, and capitals never match: "audio"
        // with an excess of 2 becomes "aud".
        return i > 0 && (c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y');
    });
}

int DropDoubledLetters(CCharString& word, int excess)
{
    // The later letter of an equal pair goes, and case counts: "Compressor" becomes "Compresor".
    return DropFromEnd(
        word, excess, [](const std::string& w, int i) { return i > 0 && w[size_t(i)] == w[size_t(i) - 1]; });
}

int DropLowerCase(CCharString& word, int excess)
{
    // Inner characters from the end first, the last character after them.
    const std::string original(word.GetString());
    const int n = int(original.size());
    std::vector<bool> dropped(size_t(n), false);
    auto droppable
        = [&](int i) { return i > 0 && (IsLowerLetter(original[size_t(i)]) || IsPunctuation(original[size_t(i)])); };
    // "Gate" with an excess of 2 loses t and a and becomes "Ge"; the final e goes only if the
    // excess is 3 or more.
    for (int i = n - 2; i >= 1 && excess >= 1; --i) {
        if (droppable(i)) {
            dropped[size_t(i)] = true;
            --excess;
        }
    }
    if (n >= 2 && excess >= 1 && droppable(n - 1)) {
        dropped[size_t(n - 1)] = true;
        --excess;
    }
    std::string kept;
    for (int i = 0; i < n; ++i)
        if (!dropped[size_t(i)])
            kept += original[size_t(i)];
    word = kept.c_str();
    return excess;
}

void SplitWords(const CCharString& text, std::vector<CCharString>& words)
{
    words.clear();
    std::string word;
    for (const char* p = text.GetString();; ++p) {
        // The terminating NUL is handled like a space so that the last word is stored too.
        if (*p == ' ' || *p == 0) {
            if (!word.empty())
                words.emplace_back(word.c_str());
            word.clear();
            if (*p == 0)
                break;
        } else {
            word += *p;
        }
    }
}

CCharString RemoveSpaces(const CCharString& name, int maximum)
{
    int n = name.GetLength() - maximum;
    const std::string text(name.GetString());
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t space = text.find(' ', start);
        pieces.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    // Rebuilt from the right, so the rightmost gaps close first: "A B C" cut to 4 becomes "A BC".
    // Empty pieces stand for repeated spaces, which therefore count one by one.
    std::string result = pieces.back();
    for (int i = int(pieces.size()) - 2; i >= 0; --i) {
        if (n > 0) {
            --n;
            result = pieces[size_t(i)] + result;
        } else {
            result = pieces[size_t(i)] + " " + result;
        }
    }
    return CCharString(result.c_str());
}

CCharString ShortenName(const CCharString& name, int maximum)
{
    int excess = name.GetLength() - maximum;
    // A name of exactly the maximum length goes on to RemoveSpaces, which then removes nothing.
    if (excess < 0)
        return name;
    int spaces = 0;
    for (const char* p = name.GetString(); *p; ++p)
        spaces += *p == ' ';
    // "Stereo Delay Unit" cut to 8 has an excess of 9, or 7 without its two spaces; the vowel pass
    // removes 3, 3 and 1, giving "StrDlUnt".
    excess -= spaces;
    if (excess < 1)
        return RemoveSpaces(name, maximum);
    std::vector<CCharString> words;
    SplitWords(name, words);
    int (*const passes[])(CCharString&, int) = {DropPunctuation, DropVowels, DropDoubledLetters, DropLowerCase};
    for (auto pass : passes) {
        for (CCharString& word : words) {
            excess = pass(word, excess);
            if (excess < 1)
                break;
        }
        if (excess < 1)
            break;
    }
    CCharString result;
    for (const CCharString& word : words)
        result.Append(word);
    // What the passes cannot take, such as capitals and digits, is cut from the end of the joined
    // name.
    if (excess > 0)
        result.Truncate(result.GetLength() - excess);
    return result;
}
