#pragma once

#include <memory>

#include "model/SlideImages.h"
#include "model/TourCommand.h"

class Slide;

// Takes a slide out of the tour with its image references. Undoing puts it back at its
// place, with the images that left the stores with it.
class DeleteSlideCommand final : public TourCommand {
  public:
    DeleteSlideCommand(Tour& tour, const QString& text, const QString& key);

  protected:
    QString apply() override;
    QString revert() override;

  private:
    QString m_key;
    std::shared_ptr<Slide> m_slide;
    QString m_next;  // the slide it stood before; empty when it was the last
    SlideImages::Held m_held;
};
