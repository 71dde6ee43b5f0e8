#include "animals/animal_dispatch.h"

#include "animals/dairy_screens.h"
#include "animals/hen_screens.h"
#include "animals/herd_reductions.h"
#include "animals/other_animal_screens.h"
#include "animals/swine_coefficient_screens.h"
#include "animals/swine_screens.h"
#include "scenario/scenario.h"

namespace barnvent {

void enterAnimalData(Session& session) {
    Scenario& scenario = session.scenario;
    switch (scenario.animalKind) {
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
