; hellodos: a DOS .COM program in NASM syntax.  It prints a greeting and its command tail,
; and writes the same two lines into HELLODOS.TXT in the current directory, so that what it
; said can still be read after dosbox has closed its window.
;
;   nasm -f bin -o hellodos.com hellodos.asm

        org     100h

        mov     dx, greeting            ; to the screen
        mov     cx, greeting_length
        mov     bx, 1
        call    write
        call    write_tail

        mov     ah, 3Ch                 ; create HELLODOS.TXT
        xor     cx, cx
        mov     dx, file_name
        int     21h
        jc      .exit
        mov     bx, ax
        mov     dx, greeting
        mov     cx, greeting_length
        call    write
        call    write_tail
        mov     ah, 3Eh                 ; close it
        int     21h
.exit:
        mov     ax, 4C00h
        int     21h

; Writes cx bytes at dx to handle bx.
write:
        mov     ah, 40h
        int     21h
        ret

; Writes "Arguments:", the command tail from the PSP and CR LF to handle bx.
write_tail:
        mov     dx, args_header
        mov     cx, args_header_length
        call    write
        mov     cl, [80h]               ; length of the tail
        xor     ch, ch
        mov     dx, 81h
        call    write
        mov     dx, line_end
        mov     cx, 2
        call    write
        ret

greeting:       db      "Hello from vorn under DOS!", 13, 10
greeting_length equ     $ - greeting
args_header:    db      "Arguments:"
args_header_length equ  $ - args_header
line_end:       db      13, 10
file_name:      db      "HELLODOS.TXT", 0
