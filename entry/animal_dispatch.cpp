#include "animals/dairy_screens.h"
#include "animals/hen_screens.h"
#include "animals/herd_reductions.h"
#include "animals/other_animal_screens.h"
#include "animals/swine_screens.h"
#include "entry/animal_kind_screen.h"

namespace barnvent {

// Each branch ends with the reduction of its kind, so the herd heat polynomials belong to the
// chosen kind when this returns.
void enterAnimalData(Session& session) {
    AnimalKind kind{};
    if (!animalKindFromKey(session.scenario.animalKind, kind)) return;
    Scenario& scenario = session.scenario;
    switch (kind) {
    case AnimalKind::dairyCows:
        editDairyHerd(session);
        editDairySensibleCoefficients(session);
        editDairyLatentCoefficients(session);
        computeDairyHerdPolynomials(scenario);
        break;
    case AnimalKind::swine:
        explainSwineHeat(session);
        editPigCounts(session);
        editSwineSensibleCoefficients(session);
        editSwineLatentCoefficients(session);
        sumSwineTotalCoefficients(scenario);
        computeSwineHerdPolynomials(scenario);
        break;
    case AnimalKind::layers:
        editHenFlock(session);
        editHenSensibleCoefficients(session);
        editHenLatentCoefficients(session);
        computeHenHerdPolynomials(scenario);
        break;
    case AnimalKind::others:
        enterOtherAnimals(session);
        break;
    }
}

} // namespace barnvent
