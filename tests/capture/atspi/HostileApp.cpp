// A program that shows itself to the accessibility registry as one window, and then
// answers as a broken or hostile program might: "deep" gives every object a child under
// any point, without end, each with a name of a million "€"; "silent" names its window
// "Fenêtre muette" but never answers what lies under a point, nor any other name. The
// window covers the rectangle given on the command line.
// Prints "ready" once the registry knows it.
//
//   pelorama-hostile-a11y deep|silent x y width height
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QRect>
#include <cstdio>

namespace {

const QString Root = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString Prefix = QStringLiteral("/org/a11y/atspi/accessible/");

// A reference to an accessible object: the bus name of its program and its path.
struct ObjectRef {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& arg, const ObjectRef& ref) {
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, ObjectRef& ref) {
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}

struct Extents {
    int x, y, width, height;
};

QDBusArgument& operator<<(QDBusArgument& arg, const Extents& e) {
    arg.beginStructure();
    arg << e.x << e.y << e.width << e.height;
    arg.endStructure();
    return arg;
}
const QDBusArgument& operator>>(const QDBusArgument& arg, Extents& e) {
    arg.beginStructure();
    arg >> e.x >> e.y >> e.width >> e.height;
    arg.endStructure();
    return arg;
}

}  // namespace

Q_DECLARE_METATYPE(ObjectRef)
Q_DECLARE_METATYPE(Extents)

namespace {

constexpr uint RoleApplication = 75;
constexpr uint RoleFrame = 23;
constexpr uint RolePushButton = 43;
constexpr uint StateShowing = 25;
constexpr uint StateVisible = 30;

class HostileObjects : public QDBusVirtualObject {
  public:
    HostileObjects(bool silent, QRect window) : m_silent(silent), m_window(window) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        if (m.type() != QDBusMessage::MethodCallMessage) return false;
        const QString path = m.path();
        // The root is the application, "1" its window, and deeper numbers lie inside.
        const int depth = path == Root ? 0 : path.mid(Prefix.size()).toInt();
        const QString member = m.member();
        const QList<QVariant> args = m.arguments();
        const auto reply = [&](const QVariant& value) {
            c.send(m.createReply(value));
            return true;
        };
        const auto ref = [&](int d) {
            return QVariant::fromValue(ObjectRef{
                c.baseService(), QDBusObjectPath(d == 0 ? Root : Prefix + QString::number(d))});
        };
        if (member == QLatin1String("Get") && args.size() == 2) {
            const QString property = args[1].toString();
            if (property == QLatin1String("Name")) {
                if (m_silent && depth > 1) return true;  // no answer ever comes
                if (m_silent || depth == 0)
                    return reply(QVariant::fromValue(
                        QDBusVariant(depth == 0 ? QStringLiteral("hostile")
                                                : QStringLiteral("Fenêtre muette"))));
                return reply(QVariant::fromValue(QDBusVariant(QString(1 << 20, u'€'))));
            }
            if (property == QLatin1String("ChildCount"))
                return reply(QVariant::fromValue(QDBusVariant(depth == 0 ? 1 : 0)));
            if (property == QLatin1String("Parent"))
                return reply(QVariant::fromValue(QDBusVariant(ref(std::max(0, depth - 1)))));
            if (property == QLatin1String("Description"))
                return reply(QVariant::fromValue(QDBusVariant(QString())));
        }
        if (member == QLatin1String("GetRole"))
            return reply(depth == 0 ? RoleApplication : depth == 1 ? RoleFrame : RolePushButton);
        if (member == QLatin1String("GetInterfaces"))
            return reply(QStringList{QStringLiteral("org.a11y.atspi.Accessible"),
                                     QStringLiteral("org.a11y.atspi.Component")});
        if (member == QLatin1String("GetState"))
            return reply(
                QVariant::fromValue(QList<uint>{(1u << StateShowing) | (1u << StateVisible), 0}));
        if (member == QLatin1String("GetChildAtIndex")) return reply(ref(depth + 1));
        if (member == QLatin1String("GetChildren"))
            return reply(QVariant::fromValue(QList<ObjectRef>{
                ObjectRef{c.baseService(), QDBusObjectPath(Prefix + QString::number(depth + 1))}}));
        if (member == QLatin1String("GetIndexInParent")) return reply(0);
        if (member == QLatin1String("Contains") && args.size() == 3)
            return reply(m_window.contains(args[0].toInt(), args[1].toInt()));
        if (member == QLatin1String("GetExtents"))
            return reply(QVariant::fromValue(
                Extents{m_window.x(), m_window.y(), m_window.width(), m_window.height()}));
        if (member == QLatin1String("GetAccessibleAtPoint")) {
            if (m_silent) return true;
            return reply(ref(depth + 1));
        }
        c.send(m.createErrorReply(QDBusError::UnknownMethod, member));
        return true;
    }

  private:
    const bool m_silent;
    const QRect m_window;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qDBusRegisterMetaType<ObjectRef>();
    qDBusRegisterMetaType<Extents>();
    qDBusRegisterMetaType<QList<ObjectRef>>();
    qDBusRegisterMetaType<QList<uint>>();
    const QStringList a = app.arguments();
    if (a.size() != 6) {
        std::fputs("usage: pelorama-hostile-a11y deep|silent x y width height\n", stderr);
        return 2;
    }
    const QRect window(a[2].toInt(), a[3].toInt(), a[4].toInt(), a[5].toInt());

    const QDBusMessage address = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage) return 1;
    QDBusConnection bus = QDBusConnection::connectToBus(address.arguments().value(0).toString(),
                                                        QStringLiteral("a11y"));
    if (!bus.isConnected()) return 1;
    HostileObjects objects(a[1] == QLatin1String("silent"), window);
    bus.registerVirtualObject(QStringLiteral("/org/a11y/atspi/accessible"), &objects,
                              QDBusConnection::SubPath);

    QDBusMessage embed = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), Root, QStringLiteral("org.a11y.atspi.Socket"),
        QStringLiteral("Embed"));
    embed << QVariant::fromValue(ObjectRef{bus.baseService(), QDBusObjectPath(Root)});
    if (bus.call(embed).type() != QDBusMessage::ReplyMessage) return 1;
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
