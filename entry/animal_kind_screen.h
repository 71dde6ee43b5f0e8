#pragma once

#include "session/session.h"

namespace barnvent {

enum class AnimalKind { dairyCows, swine, layers, others };

// The kind named by a key as typed (either case); false for any other key.
bool animalKindFromKey(char key, AnimalKind& kind);

void chooseAnimalKind(Session& session);
// Runs the screens and the reduction of the chosen kind.
void enterAnimalData(Session& session);

} // namespace barnvent
