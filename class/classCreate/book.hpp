// A book for a bookcase: one book standing upright, its cover in a colour of its own.
#pragma once

#include <memory>

#include "engine/geometry.hpp"
#include "engine/picture.hpp"

namespace classCreate {

// The book picture "images/game/bookcase/book.png" (its cover white, its pages and spine lines grey) tinted
// with the colour, at scale 1; the caller inserts, scales and places it.
std::shared_ptr<engine::Picture> createBook(const engine::Color& colour);

}  // namespace classCreate
