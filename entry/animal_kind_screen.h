#pragma once

#include "scenario/scenario.h"
#include "session/session.h"

#include <optional>

namespace barnvent {

// The kind named by a key as typed (either case); none for any other key.
std::optional<AnimalKind> animalKindFromKey(char key);

// Asks which kind of animals the barn houses and keeps the answer in the scenario.
void chooseAnimalKind(Session& session);

} // namespace barnvent
