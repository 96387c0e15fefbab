#include "Draw.h"
#include "Paint.h"

namespace artgen {

bool drawBattle(cairo_t* cr, const Frame& f) {
  (void)cr;
  (void)f;
  return false;
}

}  // namespace artgen
