#pragma once

#include <memory>

#include "model/SlideImages.h"
#include "model/TourCommand.h"

class Slide;

// Puts a slide made elsewhere (new, duplicated, copied, captured, imported) into the
// list before a given slide, with its image references; undoing takes it out again and
// lets its images go with it when no other slide shows them.
class InsertSlideCommand final : public TourCommand {
  public:
    enum class Announce { Added, Copied };

    // `incoming` brings the images the slide shows that are not stored yet.
    InsertSlideCommand(Tour& tour, const QString& text, std::shared_ptr<Slide> slide,
                       const QString& beforeKey, SlideImages::Held incoming = {},
                       Announce announce = Announce::Added);

    const std::shared_ptr<Slide>& slide() const { return m_slide; }

  protected:
    QString apply() override;
    QString revert() override;

  private:
    std::shared_ptr<Slide> m_slide;
    QString m_before;
    SlideImages::Held m_held;
    Announce m_announce;
};
