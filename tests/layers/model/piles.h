// A file of the ground floor of the layers check fixture.
#pragma once
