#include "app/Edition.h"

int kovraEditionYear() { return 2020; }
