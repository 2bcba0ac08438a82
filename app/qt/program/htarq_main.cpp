// htarq, the desktop program. It takes no arguments.

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc > 1) {
        std::fprintf(stderr, "htarq: takes no arguments (got \"%s\")\n", argv[1]);
        return 2;
    }
    QApplication application(argc, argv);
    return 0;
}
