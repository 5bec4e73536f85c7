#include "app/screens.h"

#include "app/main_form.h"

namespace fc::app {

void registerScreens(MainForm& main) {
  (void)main;
}

}  // namespace fc::app
