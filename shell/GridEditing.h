// Edits of the working model by hand in a grid window: typing and erasing letters, turning a
// square into a clue square and back, a new size, and erasing every letter. Each marks the model
// modified.
#pragma once

#include "construct/GridFile.h"
#include "vocab/Alphabet.h"

namespace ravlo {

// What a key typed into a square did.
enum class TypedKey { Ignored, Typed, Refused };

// A clue square becomes an empty letter square; a letter square becomes a clue square "??".
void toggleClueSquare(GridDocument& doc, int column, int row);
// Blanks the letter of a letter square; a clue square is left alone.
void eraseLetter(GridDocument& doc, int column, int row);
// A blank or a letter of the language typed into a square: a letter square takes it in its
// displayed form, a clue square refuses it. Any other key is ignored and leaves the model alone.
TypedKey typeLetter(GridDocument& doc, const Language& language, int column, int row, unsigned char key);
void resizeModel(GridDocument& doc, int width, int height);
// Blanks every letter square.
void eraseAllLetters(GridDocument& doc);

}  // namespace ravlo
