#pragma once

#include "framework/foundation/core/CCharString.h"

#include <cstdint>

namespace Morvik {
namespace Core {

// Walks the fields of a string split at a one-character separator, forward
// or backward. The source must outlive the tokenizer.
class CCharStringTokenizer
{
public:
    // A tokenizer over source, before its first field.
    CCharStringTokenizer(const CCharString& source, char separator);

    // Moves to the first field (at end for an empty source).
    void First();
    // Moves to the following field, or to the end past the last one.
    void Next();
    // Moves to the last field (at end for an empty source).
    void Last();
    // Moves to the field before, or to the end past the first one.
    void Previous();

    // The current field's text.
    const CCharString& GetToken() const { return m_token; }
    // The current field's text.
    operator const CCharString&() const { return m_token; }
    // True once a step ran past either end.
    bool IsAtEnd() const { return m_atEnd; }

private:
    void ForwardStep();
    void BackwardStep();
    void GoToEnd();

    CCharString m_token;
    const CCharString* m_source;
    char m_separator;
    int32_t m_position = 0; // separator before (backward) or after (forward) the field
    int32_t m_direction = 0; // +1 forward, -1 backward, 0 not walking
    bool m_atEnd = false;
};

} // namespace Core
} // namespace Morvik
