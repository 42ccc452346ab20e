// The fixture's session, above what the vocabulary tool stands on.
#pragma once
