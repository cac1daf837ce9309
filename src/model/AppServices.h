// The application services now live in the foundation; this header stays for
// code written against the old place and goes once nothing includes it.
#pragma once

#include "foundation/AppServices.h"
