#pragma once
// Fixed-seed mutations of skin texts for the hostile-input runs: cut, doubled,
// flipped and swapped spans, hostile values put into attribute values and,
// when given, hostile pieces put before elements.
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace SkinMutation {

// One to four mutations of text, drawn from random.
inline std::string Mutate(std::string text, std::mt19937& random, const std::vector<std::string>& values,
    const std::vector<std::string>& pieces = {})
{
    const int mutations = 1 + static_cast<int>(random() % 4);
    for (int m = 0; m < mutations; ++m) {
        const size_t at = random() % text.size();
        const size_t length = 1 + random() % 12;
        switch (random() % (pieces.empty() ? 5 : 6)) {
        case 0: text.erase(at, length); break;
        case 1: text.insert(at, text.substr(at, length)); break;
        case 2: text[at] = static_cast<char>(32 + random() % 95); break;
        case 3: {
            const size_t quote = text.find('"', at);
            if (quote != std::string::npos && !values.empty())
                text.insert(quote + 1, values[random() % values.size()]);
            break;
        }
        case 4:
            if (!pieces.empty()) {
                const size_t tag = text.find('<', at);
                if (tag != std::string::npos)
                    text.insert(tag, pieces[random() % pieces.size()]);
                break;
            }
            [[fallthrough]];
        default: {
            const size_t other = random() % text.size();
            std::swap(text[at], text[other]);
            break;
        }
        }
        if (text.empty())
            text = "<";
    }
    return text;
}

} // namespace SkinMutation
