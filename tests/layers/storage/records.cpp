// SPDX-License-Identifier: GPL-3.0-or-later
// Storage reaching up to the lessons: the fault the check is for.
#include "storage/records.h"

#include "model/piles.h"
#include "lessons/lesson.h"
