#pragma once
// What a page would load: descriptions and other texts that shared files give are HTML, and a
// picture, frame or style sheet they name would be read by the viewer, past the gate that a
// card's own pictures pass.

#include <string>

namespace dv {

class LocationGate;

// The page with every location it would load from a local file outside the program folder and
// the game folders emptied (a LocationGate, as a page of the program folder resolves it):
// the values of tags' source and link attributes (an anchor's link, which the program handles
// and the viewer never loads, aside), the locations of their style attributes and of style
// elements, and whole values whose form could hide one. The text around them stays as it was.
std::string WithLocationsInside(const std::string& page);
// The same, judged by the gate given, which a page's locations share.
std::string WithLocationsInside(const std::string& page, LocationGate& gate);

}  // namespace dv
