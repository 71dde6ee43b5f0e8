#include "graph/herd_check.h"

namespace barnvent {

std::vector<HerdProblem> herdProblems(const HerdHeatAtInside& herdHeat) {
    std::vector<HerdProblem> problems;
    if (herdHeat.panelLatentHeat < 0) {
        problems.push_back(HerdProblem::latentHeatBelowZero);
    } else if (!(herdHeat.moistureProduction > 0)) {
        // Also a moisture production that is not a number at all.
        problems.push_back(HerdProblem::moistureNotAboveZero);
    }
    if (herdHeat.panelSensibleHeat < 0) problems.push_back(HerdProblem::sensibleHeatBelowZero);
    return problems;
}

std::string_view herdProblemWords(HerdProblem problem) {
    switch (problem) {
    case HerdProblem::latentHeatBelowZero:
        return "Latent Heat Is Below Zero";
    case HerdProblem::moistureNotAboveZero:
        return "Moisture Is Not Above Zero";
    case HerdProblem::sensibleHeatBelowZero:
        return "Sensible Heat Is Below Zero";
    }
    return {};
}

} // namespace barnvent
