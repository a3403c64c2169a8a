// The windows as a screen reader meets them. With the accessibility bus on (the X11 runs give
// each program a session and an accessibility bus of its own), Qt tells every change of a
// control to the bus; a screen reader then reads the object each event names and, for a
// table, every cell, header and the cell that has the focus. The reader here does that inside
// the program, for every event, and keeps each message Qt prints about an accessible object,
// so a test can ask that the program reported only objects that exist.
#pragma once

#include <QAccessible>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <vector>

namespace qv::test {

class ScreenReader {
public:
    // Turns the program's accessibility on as soon as the bus is there, as a screen reader
    // has it; call from the test class's initMain(), before the application starts.
    static void switchOn() { qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"); }

    ScreenReader() {
        current_ = this;
        previousHandler_ = qInstallMessageHandler(&ScreenReader::message);
        QAccessible::installUpdateHandler(&ScreenReader::update);
    }
    ~ScreenReader() {
        QAccessible::installUpdateHandler(nullptr);
        qInstallMessageHandler(previousHandler_);
        current_ = nullptr;
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // On a real X server the reader must be listening (the bus is up within seconds); the
    // offscreen platform has no accessibility bus and sends no events.
    static bool listening() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
        return QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000);
    }

    // Qt's messages about accessible objects since the reader started, once it has read what
    // it was told.
    const QStringList& complaints() {
        readTables();
        return complaints_;
    }

private:
    static void message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (current_ && text.contains(QLatin1String("ccessib"))) current_->complaints_ << text;
        if (current_ && current_->previousHandler_) current_->previousHandler_(type, context, text);
    }

    // As a client out of the program does, the reader takes the object an event names at
    // once, and a table's number of children with it, and asks for the children afterwards.
    static void update(QAccessibleEvent* event) {
        if (!current_ || event->type() == QAccessible::ObjectDestroyed) return;
        QAccessibleInterface* object = event->accessibleInterface();
        if (!object || !object->isValid()) return;
        read(object);
        QAccessibleInterface* parent = object->parent();
        QAccessibleInterface* table = object->tableInterface() ? object
                                      : parent && parent->tableInterface() ? parent
                                                                            : nullptr;
        if (!table) return;
        current_->tables_.push_back({table->object(), table->childCount()});
        QTimer::singleShot(0, [] {
            if (current_) current_->readTables();
        });
    }

    void readTables() {
        const std::vector<Table> tables = std::move(tables_);
        tables_.clear();
        for (const Table& t : tables) {
            if (!t.object) continue;
            if (QAccessibleInterface* table = QAccessible::queryAccessibleInterface(t.object)) {
                readTable(table, t.children);
            }
        }
    }

    static void read(QAccessibleInterface* object) {
        (void)object->text(QAccessible::Name);
        (void)object->state();
        (void)object->rect();
        if (QAccessibleTableCellInterface* cell = object->tableCellInterface()) {
            (void)cell->rowIndex();
            (void)cell->columnIndex();
            (void)cell->isSelected();
            (void)cell->columnHeaderCells();
            (void)cell->rowHeaderCells();
        }
    }

    static void readTable(QAccessibleInterface* table, int children) {
        for (int i = 0; i < children; ++i) {
            if (QAccessibleInterface* child = table->child(i)) read(child);
        }
        QAccessibleTableInterface* cells = table->tableInterface();
        for (int r = 0; r < cells->rowCount(); ++r) {
            (void)cells->rowDescription(r);
            for (int c = 0; c < cells->columnCount(); ++c) {
                if (QAccessibleInterface* cell = cells->cellAt(r, c)) read(cell);
            }
        }
        for (int c = 0; c < cells->columnCount(); ++c) (void)cells->columnDescription(c);
        for (QAccessibleInterface* cell : cells->selectedCells()) {
            if (cell) read(cell);
        }
        if (QAccessibleInterface* focused = table->focusChild()) read(focused);
    }

    struct Table {
        QPointer<QObject> object;
        int children;
    };

    static inline ScreenReader* current_ = nullptr;
    std::vector<Table> tables_;
    QtMessageHandler previousHandler_ = nullptr;
    QStringList complaints_;
};

}  // namespace qv::test
