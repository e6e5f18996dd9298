#include "capture/AccessibleLookup.h"

#include "capture/StepText.h"

QString AccessibleHit::sentence() const {
    return StepText::sentence(role, name);
}
