#pragma once
// Deterministic abbreviation of a plug-in name to a host field's length.
#include "framework/foundation/core/CCharString.h"

#include <vector>

// The name cut to at most maximum characters: spaces go first, then per word punctuation,
// vowels, doubled letters and lower case, and finally whatever is still too long.
Morvik::Core::CCharString ShortenName(const Morvik::Core::CCharString& name, int maximum);
// The name with its rightmost (length - maximum) spaces removed.
Morvik::Core::CCharString RemoveSpaces(const Morvik::Core::CCharString& name, int maximum);
// The non-empty space-separated words of a text, left to right.
void SplitWords(const Morvik::Core::CCharString& text, std::vector<Morvik::Core::CCharString>& words);
// Word passes: each removes what it may from the word while excess >= 1 and returns the excess left.
int DropPunctuation(Morvik::Core::CCharString& word, int excess);
int DropVowels(Morvik::Core::CCharString& word, int excess);
int DropDoubledLetters(Morvik::Core::CCharString& word, int excess);
int DropLowerCase(Morvik::Core::CCharString& word, int excess);
