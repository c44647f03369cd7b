#include <cstdio>

int main() {
    std::puts("Alley Brawl");
    return 0;
}
