#include "framework/foundation/core/CRandomGenerator.h"

#include <cstdlib>
#include <ctime>

namespace Morvik {
namespace Core {

CRandomGenerator::CRandomGenerator()
{
    srand(static_cast<unsigned>(clock()));
    srand(static_cast<unsigned>(rand()));
    // Skip a few draws so objects seeded close together part ways.
    const int skip = rand() % 10;
    for (int i = 0; i < skip; ++i)
        rand();
}

float CRandomGenerator::GetRandomFloat(float min, float max) const
{
    // 2^-31: rand() draws from 0 to 2^31 - 1.
    const float scale = (max - min) * 4.656613e-10f;
    return scale * static_cast<float>(rand()) + min;
}

} // namespace Core
} // namespace Morvik
