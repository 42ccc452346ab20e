// The learning model is all constant tables; see learning_model.h.
#include "lessons/learning_model.h"
