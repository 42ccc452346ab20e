// A folder the floor table does not know.
#pragma once
