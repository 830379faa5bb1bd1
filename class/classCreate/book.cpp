/*
 * Loads the book picture without a parent and tints it through its fill colour.
 */
#include "class/classCreate/book.hpp"

namespace classCreate {

std::shared_ptr<engine::Picture> createBook(const engine::Color& colour) {
  auto book = engine::newImage(nullptr, "images/game/bookcase/book.png");
  book->name = "book";
  book->setFillColor(colour);
  return book;
}

}  // namespace classCreate
