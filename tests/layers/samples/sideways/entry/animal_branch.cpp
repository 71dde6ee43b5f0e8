// The screens of the program do not include each other.
#include "entry/animal_kind_screen.h"
#include "animals/dairy_screens.h"
