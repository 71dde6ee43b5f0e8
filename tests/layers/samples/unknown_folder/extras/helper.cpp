// A folder of C++ files must have a place among the layers.
#include <string>
