#include "Draw.h"
#include "Paint.h"

namespace artgen {

bool drawLocation(cairo_t* cr, const Frame& f) {
  (void)cr;
  (void)f;
  return false;
}

}  // namespace artgen
