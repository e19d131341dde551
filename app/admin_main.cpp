#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("kovra-admin: nothing to do yet");
    return 0;
}
