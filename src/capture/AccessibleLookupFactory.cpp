#include "capture/AccessibleLookupFactory.h"

#ifdef PELORAMA_HAVE_ATSPI
#include "capture/AccessibleLookupAtspi.h"
#else
#include "capture/AccessibleLookupNull.h"
#endif

std::unique_ptr<AccessibleLookup> makeAccessibleLookup(QObject* parent) {
#ifdef PELORAMA_HAVE_ATSPI
    return std::make_unique<AccessibleLookupAtspi>(parent);
#else
    return std::make_unique<AccessibleLookupNull>(parent);
#endif
}
