// Pricing is small and runs once per stored order in every report, so it
// lives inline in pricing.h; this file keeps the unit in the library.
#include "store/pricing.h"
