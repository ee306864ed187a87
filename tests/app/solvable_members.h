#pragma once
// A beam and a column that a Solve analyses and designs: user loads only
// (no code loads, no self weight), a dead and a live load, and one timber
// option of Douglas Fir-Larch over every member (No. 2 dimension lumber for
// the beam, Select Structural posts for the column). Lengths in inches.

class contBeam;
class contColumn;

namespace app_test {

// Two 12 ft spans of a floor beam at 16 in, 100 plf dead and 400 lb live at 6 ft.
void makeSolvable(contBeam& beam);
// A two-storey column of 120 and 144 in, 3000 lb dead and 2000 lb live on top.
void makeSolvable(contColumn& column);

} // namespace app_test
