#pragma once

namespace Morvik {
namespace DataModel {
namespace Controls {

// x truncated toward zero into an int, saturating at the int range; NaN gives 0.
// Every float-to-int step of the widgets goes through here, so no conversion
// is undefined whatever a skin or a parameter range holds.
int SaturatingTruncate(double x);

// strtod of text in the "C" locale whatever the process locale (leading blanks
// skipped, trailing characters ignored); true when at least one character was
// consumed and it is a number ("inf" is one, "nan" is not). A null text reads
// nothing.
bool ParseNumberInCLocale(const char* text, double& value);

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
