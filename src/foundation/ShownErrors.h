// The errors of the log (level 0) shown in boxes on the calling thread, as
// a count: a caller compares the count before and after a step to learn
// whether the step has said a fault of its own, so that the fault is not
// said a second time in other words. Boxes held back by a CLogBoxHold are
// not shown, and not counted.
#pragma once

int ErrorsShownOnThisThread();
