#pragma once
// Formula texts of a chosen size for the tests of what formulas cost.
#include <string>

namespace FormulaTexts {

// A sum of count terms, grouped in halves so that its parentheses nest only as deep as the count's logarithm.
inline std::string BalancedSum(int count, const std::string& term)
{
    return count <= 1 ? term : "(" + BalancedSum(count / 2, term) + "+" + BalancedSum(count - count / 2, term) + ")";
}

} // namespace FormulaTexts
