// The prover's queries of the figure and of its deduction table, in one place:
// the configuration (konfig), the forms of a statement, the tests of the
// figure, the recognisers, and the deduction lines with their settled test.
#pragma once

#include "prover/deduce.h"
#include "prover/each.h"
#include "prover/figtests.h"
#include "prover/forms.h"
#include "prover/identity.h"
#include "prover/konfig_build.h"
#include "prover/recognise.h"
