#include <cstdio>

int main() {
    std::puts("deepwake: the command line is being rebuilt");
    return 0;
}
