// The records header of the fixture's storage.
#pragma once

#include "model/piles.h"
