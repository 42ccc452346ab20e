// Program entry: hands the command line to the start-up.
int main() { return 0; }
