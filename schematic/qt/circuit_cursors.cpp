/*
 * Turns a cursor id into a QCursor in two steps: a fixed table of system shapes is searched first,
 * then a picture is loaded from the program's resources. Pictures are kept in a map for the life
 * of the program, so each id is loaded at most once.
 */
#include "schematic/qt/circuit_cursors.h"

#include <QPixmap>
#include <map>

#include "schematic/cir_cursors.h"
#include "schematic/cir_view_host.h"

namespace {

struct SystemCursor {
  int id;
  Qt::CursorShape shape;
};
// An id listed here never reaches the picture lookup, so a picture file for it would have no
// effect.
constexpr SystemCursor kSystemCursors[] = {{kCursorArrow, Qt::ArrowCursor},
                                           {kCursorWait, Qt::WaitCursor},
                                           {kCursorSizeAll, Qt::SizeAllCursor},
                                           {kCursorSizeWe, Qt::SizeHorCursor},
                                           {kCursorSizeNs, Qt::SizeVerCursor},
                                           {kCursorSplitBoth, Qt::SizeAllCursor},
                                           {kCursorSplitVertical, Qt::SizeHorCursor},
                                           {kCursorSplitHorizontal, Qt::SizeVerCursor},
                                           {kCursorNone, Qt::BlankCursor}};

// The pictures are built into the program from data/icons/cursors/.
QString CursorFile(int id) { return QString(":/cursors/cursor_%1.png").arg(id); }

// The open hand holds in its palm; every arrow at its tip.
QPoint HotSpot(int id) { return id == kCursorPan ? QPoint(16, 19) : QPoint(1, 1); }

}  // namespace

QCursor CircuitCursor(int id) {
  for (const SystemCursor& row : kSystemCursors) {
    if (row.id == id) return QCursor(row.shape);
  }
  static std::map<int, QCursor> loaded;
  if (const auto found = loaded.find(id); found != loaded.end()) return found->second;
  const QPixmap picture(CursorFile(id));
  // A missing picture falls back to the arrow, and the map stores that too, so the failed load is
  // not tried again.
  const QCursor cursor = picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, HotSpot(id).x(), HotSpot(id).y());
  loaded.emplace(id, cursor);
  return cursor;
}
