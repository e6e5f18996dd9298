#pragma once

#include <QString>

struct GuideStep;

// Lays a printable guide out in one format: a title, then the steps in order.
class GuideWriter {
  public:
    virtual ~GuideWriter() = default;
    virtual void begin(const QString& title, const QString& description) = 0;
    virtual void step(const GuideStep& step) = 0;
    // Completes the document. Throws PeloramaError when it could not be written.
    virtual void end() = 0;
};
