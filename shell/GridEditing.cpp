// Hand edits of the working model.
#include "shell/GridEditing.h"

namespace ravlo {

void toggleClueSquare(GridDocument& doc, int column, int row) {
  doc.modified = true;
  Kpoint* sq = doc.grid.square(column, row);
  if (sq->isClue()) {
    sq->textFlag = false;
    sq->text.clear();
    sq->setLetter(' ');
  } else {
    sq->textFlag = true;
    sq->letter = 0;
    sq->setText("??");
  }
}

void eraseLetter(GridDocument& doc, int column, int row) {
  doc.modified = true;
  Kpoint* sq = doc.grid.square(column, row);
  // A clue square keeps its text, but the model is still marked modified.
  if (!sq->isClue()) sq->setLetter(' ');
}

TypedKey typeLetter(GridDocument& doc, const Language& language, int column, int row, unsigned char key) {
  // Any key other than a blank or a language letter returns before the model is marked. A clue
  // square is refused only after the model has been marked.
  if (key != ' ' && !language.isLanguageLetter(key)) return TypedKey::Ignored;
  doc.modified = true;
  Kpoint* sq = doc.grid.square(column, row);
  if (sq->isClue()) return TypedKey::Refused;
  sq->setLetter(key == ' ' ? ' ' : static_cast<char>(language.displayLetter(key)));
  return TypedKey::Typed;
}

void resizeModel(GridDocument& doc, int width, int height) {
  doc.modified = true;
  doc.grid.resize(width, height);
}

void eraseAllLetters(GridDocument& doc) {
  doc.modified = true;
  // Document squares are numbered from 1, so both loops run up to and including the width and the
  // height.
  for (int c = 1; c <= doc.width(); ++c)
    for (int r = 1; r <= doc.height(); ++r) {
      Kpoint* sq = doc.grid.square(c, r);
      if (!sq->isClue()) sq->setLetter(' ');
    }
}

}  // namespace ravlo
