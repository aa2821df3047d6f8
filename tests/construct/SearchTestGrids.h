// Small grid, walk and vocabulary fixtures shared by the walk and search tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "construct/CellGrid.h"
#include "construct/Simpelarr.h"
#include "construct/Walk.h"
#include "vocab/Alphabet.h"
#include "vocab/BogPoint.h"

namespace ravlo::searchtest {

// A working grid from picture rows ('#' clue square, ' ' unknown, letters).
inline Simpelarr gridOf(const std::vector<std::string>& rows, UiPort& ui) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  Simpelarr g(w, h, ui);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) g.put(rows[static_cast<size_t>(r)][static_cast<size_t>(c)], c, r);
  return g;
}

// A model from picture rows: '#' clue squares, letters as letters, ' ' blank letter squares.
inline CellGrid modelOf(const std::vector<std::string>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  CellGrid m(w, h);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (ch == '#')
        m.square(c + 1, r + 1)->setText("");
      else
        m.square(c + 1, r + 1)->setLetter(ch == ' ' ? 0 : ch);
    }
  return m;
}

inline std::vector<std::string> rowsOf(const Simpelarr& g) {
  std::vector<std::string> rows;
  for (int r = 0; r < g.height(); ++r) rows.emplace_back(g.row(r));
  return rows;
}

struct StopDef {
  int column;
  int row;
  int direction;
  int rc = 0;
  int type = 0;
};

// A walk of the given stops, ended by an end marker.
inline Walk walkOf(std::initializer_list<StopDef> defs) {
  Walk w;
  for (const StopDef& s : defs) {
    Vejstop v;
    v.column = s.column;
    v.row = s.row;
    v.length = 0;
    v.direction = static_cast<unsigned char>(s.direction);
    v.rc = s.rc;
    v.type = s.type;
    w.stops.push_back(v);
  }
  Vejstop end;
  end.column = -1;
  end.row = -1;
  w.stops.push_back(end);
  w.renumber();
  return w;
}

// The stops before the end marker as (column, row, direction, rc, type).
inline std::vector<std::vector<int>> stopsOf(const Walk& w) {
  std::vector<std::vector<int>> out;
  for (size_t i = 0; i < w.endIndex(); ++i) {
    const Vejstop& s = w.stops[i];
    out.push_back({s.column, s.row, s.direction, s.rc, s.type});
  }
  return out;
}

inline BogPoint vocabularyOf(std::initializer_list<const char*> words, const Language& language,
                             UiPort& ui) {
  BogPoint store(2000);
  for (const char* w : words) store.add(w, language, ui);
  return store;
}

}  // namespace ravlo::searchtest
