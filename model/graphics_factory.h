#pragma once
// The drawing object of a structure is made above the model (graphics/);
// the structure only asks for one when it is built.

#include <memory>

class Graphics;
class Project;

std::shared_ptr<Graphics> makeGraphics(Project* project);
