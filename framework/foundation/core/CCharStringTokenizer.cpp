/*
 * Finds one field at a time from a stored separator position, copying it into the token. Walking
 * forward, the position is the separator behind the field; walking backward, the one before it,
 * with -1 and the length as outer bounds. First or Last must start the walk.
 */
#include "framework/foundation/core/CCharStringTokenizer.h"

namespace Morvik {
namespace Core {

CCharStringTokenizer::CCharStringTokenizer(const CCharString& source, char separator)
    : m_source(&source), m_separator(separator)
{
}

void CCharStringTokenizer::First()
{
    if (m_source->GetLength() == 0) {
        GoToEnd();
        return;
    }
    m_direction = +1;
    m_position = 0;
    m_atEnd = false;
    m_token = "";
    // A leading separator: the first field is empty and ends right here.
    if (*m_source->GetString() == m_separator)
        return;
    // A virtual separator before the text: for "a,b" the step finds 1 and yields "a".
    m_position = -1;
    ForwardStep();
}

void CCharStringTokenizer::Next()
{
    if (m_direction == -1) {
        // Step over the current field once more, now walking forward.
        m_direction = +1;
        ForwardStep();
    }
    // After a turn, the first step only moves the position to the field's other side; this one
    // reaches the neighbour.
    ForwardStep();
}

void CCharStringTokenizer::Last()
{
    if (m_source->GetLength() == 0) {
        GoToEnd();
        return;
    }
    m_direction = -1;
    m_position = m_source->GetLength();
    m_atEnd = false;
    m_token = "";
    BackwardStep();
}

void CCharStringTokenizer::Previous()
{
    if (m_direction == +1) {
        m_direction = -1;
        BackwardStep();
    }
    BackwardStep();
}

void CCharStringTokenizer::ForwardStep()
{
    const int length = m_source->GetLength();
    const int before = m_position;
    if (before >= length) {
        GoToEnd();
        return;
    }
    int after = m_source->FindChar(m_separator, before + 1);
    // The last field has no separator behind it, so the length closes it; "a," thus ends with an
    // empty field.
    if (after < 0)
        after = length;
    m_position = after;
    if (after == before + 1)
        m_token = "";
    else
        m_source->Mid(before + 1, after - 1, m_token);
}

void CCharStringTokenizer::BackwardStep()
{
    const int after = m_position;
    if (after < 0) {
        GoToEnd();
        return;
    }
    // Handled apart because ReverseFindChar takes a start of -1 as the end of the text.
    if (after == 0) {
        // The empty field before a leading separator.
        m_position = -1;
        m_token = "";
        return;
    }
    const int before = m_source->ReverseFindChar(m_separator, after - 1);
    m_position = before;
    if (before + 1 > after - 1)
        m_token = "";
    else
        m_source->Mid(before + 1, after - 1, m_token);
}

void CCharStringTokenizer::GoToEnd()
{
    m_direction = 0;
    m_token = "";
    m_atEnd = true;
    m_position = m_source->GetLength() + 1;
}

} // namespace Core
} // namespace Morvik
