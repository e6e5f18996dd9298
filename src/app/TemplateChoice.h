#pragma once

// "Modèle...": the author picks the HTML template that exports use from then on. Any
// failure, the dialog's Cancel included, ends it silently.
class TemplateChoice {
  public:
    static void run();
};
