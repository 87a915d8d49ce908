// bench_hello: what a C++ program costs to start and end, the floor of the game's headless launch.
#include <iostream>

int main() {
    std::cout << "hello\n";
    return 0;
}
