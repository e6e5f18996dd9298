#include "capture/AccessibleLookup.h"

#include "capture/AccessibleLookupNull.h"
#include "capture/StepText.h"

#ifdef PELORAMA_HAVE_ATSPI
#include "capture/AccessibleLookupAtspi.h"
#endif

QString AccessibleHit::sentence() const {
    return StepText::sentence(role, name);
}

std::unique_ptr<AccessibleLookup> makeAccessibleLookup(QObject* parent) {
#ifdef PELORAMA_HAVE_ATSPI
    return std::make_unique<AccessibleLookupAtspi>(parent);
#else
    return std::make_unique<AccessibleLookupNull>(parent);
#endif
}
