# Precompiled headers: most of a window unit's compile time is Qt's headers.
# Each list is compiled once, by the target that owns it, and the targets of
# the same flags reuse it.
# VORN_PCH=OFF builds without them, to prove that every file includes what
# it uses.

# The Qt headers of the window units, owned by vorn_platform_ui.
set(VORN_QT_PCH_HEADERS
  <QApplication> <QCheckBox> <QColor> <QFont> <QFrame> <QImage> <QKeyEvent> <QLabel>
  <QLineEdit> <QListWidget> <QMouseEvent> <QObject> <QPainter> <QPlainTextEdit>
  <QProgressBar> <QRadioButton> <QRegion> <QScrollArea> <QStackedWidget> <QString>
  <QTableWidget> <QTextBlock> <QTextCharFormat> <QTextCursor> <QTextDocument> <QTextEdit>
  <QTimer> <QWebEnginePage> <QWebEngineView> <QWidget>)

set(VORN_STD_PCH_HEADERS
  <algorithm> <chrono> <cstdint> <cstdlib> <filesystem> <functional> <map> <optional>
  <stdexcept> <string> <string_view> <vector>)

# Compiles the Qt list for the window library `target`.
function(vorn_precompile_qt target)
  if(VORN_PCH)
    target_precompile_headers(${target} PRIVATE ${VORN_QT_PCH_HEADERS} ${VORN_STD_PCH_HEADERS})
  endif()
endfunction()

# Lets `target`, which links `owner`'s libraries and flags, reuse its headers.
function(vorn_reuse_pch target owner)
  if(VORN_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()

# Compiles GoogleTest's headers with Qt's window headers and the HTTP
# library the tests serve and ask with, for the window tests' support
# library `target`, whose test programs reuse them. Without the browser's
# headers: the server's tests link no browser.
function(vorn_precompile_tests target)
  if(VORN_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>
      ${VORN_STD_PCH_HEADERS} <QApplication> <QCoreApplication> <QImage> <QKeyEvent>
      <QMouseEvent> <QPainter> <QString> <QTextBlock> <QTextCursor> <QTextDocument> <QWidget>
      <httplib.h>)
  endif()
endfunction()
